sDdl varchar := 'create table t (n NUMERIC(5), s Varchar2(3))';
sNume varchar := 'x VARCHAR(3)';
